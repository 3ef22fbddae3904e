#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text drawn with a TrueType font (UTF-8). With dimensions of zero the label
// is as big as its text; a width wraps lines at spaces (inside a word when
// one word is wider) and the text is aligned inside the box, clipped to it
// when a height is given. Anchored at its centre. A font that cannot be
// loaded logs one line and draws nothing.
class Label : public Node {
public:
    // An empty font file name takes the default font.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    static Label* create();
    bool init() override;

    // "fonts/DejaVuSans.ttf" through the search paths, else the system's copy.
    static std::string defaultFontFile();

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return _fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    // Colour of the glyphs (straight alpha); the node's colour tints on top.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // Lines after wrapping (for layout checks).
    int getLineCount() const { return _lineCount; }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    Label() = default;
    template <typename T, typename... Args> friend T* createObject(Args&&...);

private:
    void layout();

    std::string _text;
    std::string _fontFile;
    float _fontSize = 24;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::Left;
    TextVAlignment _vAlignment = TextVAlignment::Top;
    Color4B _textColor{255, 255, 255, 255};
    RefPtr<Texture> _texture;
    int _lineCount = 0;
};

} // namespace engine
