# The six Harvonds: their character records, main-shot tables, sub-shot tables, charge shots, options
# and bombs, with the tables the image header leads to. Included by the image after the graphics
# images' pattern cells (the portrait and icon names below are those patterns).
#
# Exports: jiki.table, shot.table, planes.subshot.N (N = 32, 33, 34, 46, 47, 48),
# planes.portrait.C and planes.icon.C (C = 1 to 6), and tune.charge.step.C.L (tuning.s).

include "common.s"
include "bombs.s"
include "ember.s"
include "quill.s"
include "anvil.s"
include "loom.s"
include "drift.s"
include "bellows.s"
include "subshots.s"
include "tuning.s"

align 4
jiki.table:
    address ember.ship, quill.ship, anvil.ship, loom.ship, drift.ship, bellows.ship
shot.table:
    address ember.shots, quill.shots, anvil.shots, loom.shots, drift.shots, bellows.shots

const planes.portrait.1 = pat.ember.portrait
const planes.portrait.2 = pat.quill.portrait
const planes.portrait.3 = pat.anvil.portrait
const planes.portrait.4 = pat.loom.portrait
const planes.portrait.5 = pat.drift.portrait
const planes.portrait.6 = pat.bellows.portrait
# The icons follow each other as frames 0 to 5 of one animation.
const planes.icon.1 = pat.ember.icon
const planes.icon.2 = pat.quill.icon
const planes.icon.3 = pat.anvil.icon
const planes.icon.4 = pat.loom.icon
const planes.icon.5 = pat.drift.icon
const planes.icon.6 = pat.bellows.icon
