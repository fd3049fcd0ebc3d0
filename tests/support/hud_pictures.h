// Pictures for drawing tests of screen overlays: every cell of the named
// sheets (and of the two digit sheets) gets a picture of its own, so the
// platform's draw log tells which sheet and cell each draw used.
#pragma once

#include <string>
#include <vector>

#include "platform/platform_host.h"

struct DrawnCell {
    std::string sheet; // table name, or "num0" / "num1" for the digit sheets
    int cell;
    DrawLogEntry entry;
};

class HudPictures {
  public:
    // Fills the cells; false when the platform layer cannot make images.
    bool Make(const std::vector<std::string>& sheets, bool digitSheets);
    // Empties the cells it filled and releases the pictures.
    void Release();
    ~HudPictures() { Release(); }

    // The log's draws of one sheet (every cell when cell is -1), in order.
    std::vector<DrawnCell> Of(const std::string& sheet, int cell = -1) const;
    // Every logged draw with the cell it showed (sheet "" for primitives and
    // pictures that are not ours).
    std::vector<DrawnCell> All() const;

  private:
    struct Slot {
        std::string sheet;
        int cell;
        int handle;
    };
    std::vector<Slot> slots_;
    DrawnCell Describe(const DrawLogEntry& e) const;
};

// The table number of a sheet by name, or -1 (the table is built first).
int FindSheet(const std::string& name);
