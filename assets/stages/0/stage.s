# Stage 0, the reef: its timeline, enemies, boss and records, and the scripts every stage's timeline
# words lean on.
    include "../stage.inc"
    include "records.s"
    include "shared.s"
    include "air.s"
    include "surface.s"
    include "dredger.s"
    include "reef.s"
