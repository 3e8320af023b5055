#pragma once
// The placement layer of a personal room as the players ask it: the placed
// furniture object of an item serial. The play scene's layer answers; a
// serial it does not hold gives null.
#include <cstdint>

class CBatchObject;

class IFurnitureLayer {
public:
    virtual ~IFurnitureLayer() = default;
    virtual CBatchObject* FindBatchObject(std::int64_t serial) = 0;
};
