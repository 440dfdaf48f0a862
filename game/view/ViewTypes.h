#pragma once
// Registers the screen-flow types: the manager's object, scene animations, and the fields every
// controller shares (a controller type picks them up with .Base<Controller>()).
void RegisterViewTypes();
