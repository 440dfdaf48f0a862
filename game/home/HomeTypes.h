#pragma once
// Registers the home screen's types.
void RegisterHomeTypes();
