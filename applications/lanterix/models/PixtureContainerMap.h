#pragma once

// The map the application engine keeps for the pixture geometry cache and the
// pixture property model: per pixture-container number, an ordered map of the
// container's pixture slots. The geometry cache reads it when pixture
// containers change; the engine empties it after every pixture-container
// change, so an entry never outlives the change it was made for.
//
// Stand-in: the value of a slot entry is a plain variant until the pixture
// geometry cache defines what it keeps there.
//
// Thread: GUI.

#include <QtCore/QVariant>

#include <map>

using PixtureContainerMap = std::map<qint32, std::map<qint32, QVariant>>;
