#pragma once
// Makes the component set's classes known to the form-description reader.
void RegisterComponentClasses();
