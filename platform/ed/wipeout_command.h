#pragma once
#include "platform/ed/command_arg.h"

// The wipeout command after its name: "_p" <entity name> "_yes" | "_no" (see acedCommand).
int tzWipeoutCommand(const TzCommandArgs& args);
