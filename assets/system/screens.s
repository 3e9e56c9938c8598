# The screen scripts of the game-mode machine: the select screen, the stage intro and the two endings.
# Text objects live for one frame, so each screen is pages of lines printed every frame.

const set.local.immediate = 0x0090  ; CalcWorkCode: LocalWork[d] = an immediate long
const fade.in.black = 0
const palette.text = 0              ; 0: the text palette, which both fonts share

# One line of the text font for the current frame.
macro line text, x, y
    StringPrintCode text, x, y, palette.text
end

# --- Select: shown for the few frames in which the host takes over the start ---
const select.frames = 600           ; longer than the hand-over; stage init ends it
const select.title.y = 200
const select.hint.y = 176

select.script:
    CallCode system.palettes
    LoopCountSetCode select.frames
select.frame:
    line txt.select.launch, txt.select.launch.x, select.title.y
    line txt.select.hint, txt.select.hint.x, select.hint.y
    wait 1
    LoopCode select.frame
    end

# --- Stage intro: the stage's number and name; the game ends it after 90 to 180 frames ---
# The game leaves the layout (0-7) in LocalWork word 22.
const intro.work.numbers = 20
const intro.work.names = 21
const intro.work.layout = 22
const intro.frames = 240
const intro.fade.frames = 12
const intro.number.y = 200
const intro.name.y = 176
const intro.ready.y = 136

stage.intro:
    CallCode system.palettes
    CalcWorkCode set.local.immediate, intro.work.numbers, intro.numbers
    CalcWorkCode set.local.immediate, intro.work.names, intro.names
    ScreenFadeCode intro.fade.frames, fade.in.black
    LoopCountSetCode intro.frames
intro.frame:
    KanjiPrint2 intro.work.numbers, intro.work.layout, intro.number.x, intro.number.y
    KanjiPrint2 intro.work.names, intro.work.layout, intro.name.x, intro.name.y
    line txt.intro.ready, txt.intro.ready.x, intro.ready.y
    wait 1
    LoopCode intro.frame
    end

# --- Endings: the story's close, the survey log of the eight stages, thanks; then the game ends ---
const ending.fade.frames = 30
const ending.story.frames = 300
const ending.log.frames = 420
const ending.thanks.frames = 240
const ending.line1.y = 200
const ending.line2.y = 182
const ending.line3.y = 164
const log.head.y = 268
const log.columns.y = 244
const log.first.y = 222             ; stage 0's row; the others follow downward
const log.row.step = 20
const log.label.x = 12              ; a row: its label, then right-aligned values ending at these columns
const log.time.x = 82               ; the minutes; the seconds and their marks follow to x + 36
const log.gold.x = 168
const log.hits.x = 210
const log.time.head.x = 70
const log.gold.head.x = 140
const log.hits.head.x = 184
const log.time = 0
const log.gold = 1
const log.hits = 2
const log.shade = 0

# Stage s's row of the survey log: its label and its time, gold and hits.
macro log.row s, label
    StringPrintCode label, log.label.x, log.first.y - s * log.row.step, palette.text
    EndingDispCode s, log.time, log.shade, log.time.x, log.first.y - s * log.row.step
    EndingDispCode s, log.gold, log.shade, log.gold.x, log.first.y - s * log.row.step
    EndingDispCode s, log.hits, log.shade, log.hits.x, log.first.y - s * log.row.step
end

ending.script:
    CallCode system.palettes
    ScreenFadeCode ending.fade.frames, fade.in.black
    LoopCountSetCode ending.story.frames
ending.story:
    line txt.ending.line1, txt.ending.line1.x, ending.line1.y
    line txt.ending.line2, txt.ending.line2.x, ending.line2.y
    line txt.ending.line3, txt.ending.line3.x, ending.line3.y
    wait 1
    LoopCode ending.story
    CallCode ending.log
    CallCode ending.thanks
    StageEndCode
    end

final.ending.script:
    CallCode system.palettes
    ScreenFadeCode ending.fade.frames, fade.in.black
    LoopCountSetCode ending.story.frames
final.story:
    line txt.final.line1, txt.final.line1.x, ending.line1.y
    line txt.final.line2, txt.final.line2.x, ending.line2.y
    line txt.final.line3, txt.final.line3.x, ending.line3.y
    wait 1
    LoopCode final.story
    CallCode ending.log
    CallCode ending.thanks
    StageEndCode
    end

ending.log:
    LoopCountSetCode ending.log.frames
ending.log.frame:
    line txt.ending.head, txt.ending.head.x, log.head.y
    line txt.log.time, log.time.head.x, log.columns.y
    line txt.log.gold, log.gold.head.x, log.columns.y
    line txt.log.hits, log.hits.head.x, log.columns.y
    log.row 0, txt.log.run.1
    log.row 1, txt.log.run.2
    log.row 2, txt.log.run.3
    log.row 3, txt.log.run.4
    log.row 4, txt.log.run.5
    log.row 5, txt.log.run.6
    log.row 6, txt.log.run.7
    log.row 7, txt.log.run.8
    wait 1
    LoopCode ending.log.frame
    RetCode

ending.thanks:
    LoopCountSetCode ending.thanks.frames
ending.thanks.frame:
    line txt.ending.thanks, txt.ending.thanks.x, ending.line1.y
    line txt.ending.crew, txt.ending.crew.x, ending.line2.y
    wait 1
    LoopCode ending.thanks.frame
    RetCode

# The screens this game does not show yet (players, story, title, prize, ranking and the three demos)
# get a script that ends at once; their own content comes with the attract mode.
screen.none:
    end

# The screen-script table, in the game's order.
screen.table:
    address stage.intro             # 0: stage intro
    address screen.none             # 1: players screen
    address screen.none             # 2: story
    address screen.none             # 3: title
    address ending.script           # 4: ending
    address final.ending.script     # 5: final ending
    address screen.none             # 6: prize
    address screen.none             # 7: ranking
    address screen.none             # 8-10: demos
    address screen.none
    address screen.none

# The test-data table of the operator test mode, which this game does not enter: the screen-test
# picture, the mesh picture and an empty list of palette sets, until the test mode has content.
test.table:
    address pat.system.boot
    address pat.system.boot
    address test.palette.sets
test.palette.sets:
    address 0
