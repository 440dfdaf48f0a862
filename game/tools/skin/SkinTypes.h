#pragma once
// Registers the skin tools' components: acne extractor, callus remover and claw covers.
void RegisterSkinTypes();
