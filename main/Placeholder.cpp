namespace tesserin_app { int placeholder = 0; }
