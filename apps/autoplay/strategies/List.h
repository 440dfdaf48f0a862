// One line per tool family: its strategy (strategies/NAME.cpp defines MakeNAME) and the tool slots
// it plays. Included twice by Strategies.cpp, to declare the makers and to list them.
WAG_STRATEGY(Tweezers, ToolType::CHOPSTICKS)
WAG_STRATEGY(Pliers, ToolType::TONGS)
WAG_STRATEGY(Clippers, ToolType::NAIL_CLIPPERS)
WAG_STRATEGY(Xray, ToolType::XRAY_SCANNER)
WAG_STRATEGY(Newspaper, ToolType::NEWSPAPERS)
// Never touches the screen: stands in for a strategy that is broken, in tests.
WAG_STRATEGY(Idle)
