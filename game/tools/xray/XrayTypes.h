#pragma once
// The X-ray machine and its bones, for templates.
void RegisterXrayTypes();
