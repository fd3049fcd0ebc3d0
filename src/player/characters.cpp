/*
 * Fills a player record's action rows and frames by calling its character's two table builders,
 * the actions builder each time before the frames builder.
 */
#include "player/characters.h"

void InitCharacterTables(PlayerState* p) {
    switch (p->character) {
    case CHARACTER_KO:
        KoInitActions(p);
        KoInitFrames(p);
        break;
    case CHARACTER_VE:
        VeInitActions(p);
        VeInitFrames(p);
        break;
    case CHARACTER_DU:
        DuInitActions(p);
        DuInitFrames(p);
        break;
    case CHARACTER_LAUNCH:
        LaunchInitActions(p);
        LaunchInitFrames(p);
        break;
    default:
        break;
    }
}
