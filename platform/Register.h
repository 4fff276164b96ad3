#pragma once
// Makes the layer's component classes known to the form-description reader.
void RegisterPlatformClasses();
