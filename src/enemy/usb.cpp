// Usb (type 8): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void UsbInitActions(int) {}
void UsbInitFrames(int) {}
void UsbBehaviour(EnemySlot*, int) {}
void UsbActionHandler(EnemySlot*) {}
int UsbAnimFrame(EnemySlot*) {
    return 0;
}
void UsbDrawShots(AttackObject*) {}
