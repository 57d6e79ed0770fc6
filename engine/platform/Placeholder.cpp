namespace engine { int placeholderPlatform() { return 0; } }
