namespace engine { int placeholderCore() { return 0; } }
