#pragma once
// How a vehicle enemy moves when nobody is in reach: it stands, drives its route once and stops,
// or drives it round and round. huntPlayer is kept for the scenes that name it; it moves nothing.
enum class AIBehaviour { standWatch = 0, patrolOnce = 1, patrolling = 2, huntPlayer = 3 };
