// One line per tool family: its strategy (strategies/NAME.cpp defines MakeNAME) and the tool slots
// it plays. Included twice by Strategies.cpp, to declare the makers and to list them.
WAG_STRATEGY(Tweezers, ToolType::CHOPSTICKS)
WAG_STRATEGY(Pliers, ToolType::TONGS)
// Never touches the screen: stands in for a strategy that is broken, in tests.
WAG_STRATEGY(Idle)
