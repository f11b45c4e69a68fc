// POSITION: the opaque place of an element in a CList or a CMap, null past the end.
#pragma once

struct TwCollectionPosition;
using POSITION = TwCollectionPosition*;
