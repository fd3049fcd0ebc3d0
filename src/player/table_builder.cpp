/*
 * Copies a table built at compile time by ExpandActionRows or ExpandFrameRows into live records,
 * either a PlayerState's or one enemy resource slot's arrays, element by element, overwriting all
 * 32 action records and all 32 x 32 frame records.
 */
#include "player/table_builder.h"

void CopyActionTable(PlayerState* p, const ActionTable& table) {
    for (int a = 0; a < 32; ++a) p->actions[a] = table.action[a];
}

void CopyFrameTable(PlayerState* p, const FrameTable& table) {
    for (int a = 0; a < 32; ++a)
        for (int f = 0; f < 32; ++f) p->frames[a][f] = table.frame[a][f];
}

void CopyActionTable(ActionRecord (&rows)[32], const ActionTable& table) {
    for (int a = 0; a < 32; ++a)
        rows[a] = table.action[a];
}

void CopyFrameTable(FrameRecord (&frames)[32][32], const FrameTable& table) {
    for (int a = 0; a < 32; ++a)
        for (int f = 0; f < 32; ++f)
            frames[a][f] = table.frame[a][f];
}
