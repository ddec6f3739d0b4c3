#pragma once
#include "game/stations/worker_seat.h"

class CounterSeat : public WorkerSeat {};
