#pragma once

// What an order needs of the customer who placed it. The hall's customer
// node is one; when it goes away it stops being the current customer.
class Customer {
public:
    virtual ~Customer();
    // The garment the customer asked for.
    virtual int getClothID() const = 0;

protected:
    Customer() = default;
    Customer(const Customer&) = default;
    Customer& operator=(const Customer&) = default;
};
