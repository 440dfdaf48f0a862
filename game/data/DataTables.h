#pragma once
// Every data table at once, for the boot path: a bad file is reported when the game starts, naming
// the file, not whenever a screen first asks. Tables that loaded serve as usual; a refused one stays
// empty and the game runs on.
namespace DataTables {
void LoadAll();
} // namespace DataTables
