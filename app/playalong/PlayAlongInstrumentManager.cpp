#include "app/playalong/PlayAlongInstrumentManager.h"
