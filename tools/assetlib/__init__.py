"""Helpers of the asset build: PNG codec, sheet packer, source checks."""
