#include "ui/SaveTransferController.h"

void SaveTransferController::Awake() {}
