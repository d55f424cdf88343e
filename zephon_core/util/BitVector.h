#pragma once

// The growable bit set of selections, change sets and id sets: 32-bit blocks,
// bit i of the set is bit (i mod 32) of block (i div 32).

#include <QtCore/qglobal.h>

#include <boost/dynamic_bitset.hpp>

using BitVector = boost::dynamic_bitset<quint32>;
