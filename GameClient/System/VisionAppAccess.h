#pragma once
// The engine application object, made on first need.

class IVisApp_cl;

// The engine's application; a default VisionApp_cl is made and set when
// none is.
IVisApp_cl* GetOrCreateVisionApp();
