#pragma once
// Registers the component types of the outside-service managers (ads, app events, attribution).
void RegisterServicesTypes();
