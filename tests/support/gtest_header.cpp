// The source that GoogleTest's precompiled header is built with.
