#pragma once

// The piping library's set-up calls.

// Whether the piping parameters (the label symbols of line layers, kept in the working
// drawing's GIS catalogue) are at hand: 1 when the working drawing has a catalogue, else 0.
int PipingParamsIsLoad();

// Makes the wipeout command ready to run. The editor's wipeout is built in and needs no
// loading, so this only checks there is a working database to make wipeouts in: 1, else 0.
int InitWipeOut();
