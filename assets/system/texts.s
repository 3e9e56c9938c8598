# Texts of the system screens. Each text font text has a centring column .x (the playfield is 224
# wide and glyphs are as wide as the font's pen advances say); the large font's titles are centred by
# leading gaps of one glyph. The codes are those of charset.s.

const txt.select.launch.x = 49    ; 125 pixels wide
txt.select.launch:    ; "LAUNCH CLEARANCE"
    bytes ch.L, ch.A, ch.U, ch.N, ch.C, ch.H, ch.space, ch.C, ch.L, ch.E
    bytes ch.A, ch.R, ch.A, ch.N, ch.C, ch.E, txt.end
const txt.select.hint.x = 54    ; 116 pixels wide
txt.select.hint:    ; "Harvonds, form up"
    bytes ch.H, ch.a, ch.r, ch.v, ch.o, ch.n, ch.d, ch.s, ch.comma, ch.space
    bytes ch.f, ch.o, ch.r, ch.m, ch.space, ch.u, ch.p, txt.end
const txt.intro.ready.x = 57    ; 110 pixels wide
txt.intro.ready:    ; "Survey run begins"
    bytes ch.S, ch.u, ch.r, ch.v, ch.e, ch.y, ch.space, ch.r, ch.u, ch.n
    bytes ch.space, ch.b, ch.e, ch.g, ch.i, ch.n, ch.s, txt.end
const txt.ending.line1.x = 37    ; 149 pixels wide
txt.ending.line1:    ; "The seed vault is silent."
    bytes ch.T, ch.h, ch.e, ch.space, ch.s, ch.e, ch.e, ch.d, ch.space, ch.v
    bytes ch.a, ch.u, ch.l, ch.t, ch.space, ch.i, ch.s, ch.space, ch.s, ch.i
    bytes ch.l, ch.e, ch.n, ch.t, ch.dot, txt.end
const txt.ending.line2.x = 32    ; 159 pixels wide
txt.ending.line2:    ; "The machines sleep again,"
    bytes ch.T, ch.h, ch.e, ch.space, ch.m, ch.a, ch.c, ch.h, ch.i, ch.n
    bytes ch.e, ch.s, ch.space, ch.s, ch.l, ch.e, ch.e, ch.p, ch.space, ch.a
    bytes ch.g, ch.a, ch.i, ch.n, ch.comma, txt.end
const txt.ending.line3.x = 32    ; 160 pixels wide
txt.ending.line3:    ; "and the reefs grow back."
    bytes ch.a, ch.n, ch.d, ch.space, ch.t, ch.h, ch.e, ch.space, ch.r, ch.e
    bytes ch.e, ch.f, ch.s, ch.space, ch.g, ch.r, ch.o, ch.w, ch.space, ch.b
    bytes ch.a, ch.c, ch.k, ch.dot, txt.end
const txt.ending.head.x = 73    ; 78 pixels wide
txt.ending.head:    ; "SURVEY LOG"
    bytes ch.S, ch.U, ch.R, ch.V, ch.E, ch.Y, ch.space, ch.L, ch.O, ch.G
    bytes txt.end
const txt.log.time.x = 97    ; 30 pixels wide
txt.log.time:    ; "TIME"
    bytes ch.T, ch.I, ch.M, ch.E, txt.end
const txt.log.gold.x = 96    ; 31 pixels wide
txt.log.gold:    ; "GOLD"
    bytes ch.G, ch.O, ch.L, ch.D, txt.end
const txt.log.hits.x = 98    ; 28 pixels wide
txt.log.hits:    ; "HITS"
    bytes ch.H, ch.I, ch.T, ch.S, txt.end
const txt.log.run.1.x = 88    ; 48 pixels wide
txt.log.run.1:    ; "Stage 1"
    bytes ch.S, ch.t, ch.a, ch.g, ch.e, ch.space, ch.1, txt.end
const txt.log.run.2.x = 88    ; 48 pixels wide
txt.log.run.2:    ; "Stage 2"
    bytes ch.S, ch.t, ch.a, ch.g, ch.e, ch.space, ch.2, txt.end
const txt.log.run.3.x = 88    ; 48 pixels wide
txt.log.run.3:    ; "Stage 3"
    bytes ch.S, ch.t, ch.a, ch.g, ch.e, ch.space, ch.3, txt.end
const txt.log.run.4.x = 88    ; 48 pixels wide
txt.log.run.4:    ; "Stage 4"
    bytes ch.S, ch.t, ch.a, ch.g, ch.e, ch.space, ch.4, txt.end
const txt.log.run.5.x = 88    ; 48 pixels wide
txt.log.run.5:    ; "Stage 5"
    bytes ch.S, ch.t, ch.a, ch.g, ch.e, ch.space, ch.5, txt.end
const txt.log.run.6.x = 88    ; 48 pixels wide
txt.log.run.6:    ; "Stage 6"
    bytes ch.S, ch.t, ch.a, ch.g, ch.e, ch.space, ch.6, txt.end
const txt.log.run.7.x = 88    ; 48 pixels wide
txt.log.run.7:    ; "Stage 7"
    bytes ch.S, ch.t, ch.a, ch.g, ch.e, ch.space, ch.7, txt.end
const txt.log.run.8.x = 88    ; 48 pixels wide
txt.log.run.8:    ; "Stage 8"
    bytes ch.S, ch.t, ch.a, ch.g, ch.e, ch.space, ch.8, txt.end
const txt.ending.thanks.x = 49    ; 126 pixels wide
txt.ending.thanks:    ; "Thank you for flying"
    bytes ch.T, ch.h, ch.a, ch.n, ch.k, ch.space, ch.y, ch.o, ch.u, ch.space
    bytes ch.f, ch.o, ch.r, ch.space, ch.f, ch.l, ch.y, ch.i, ch.n, ch.g
    bytes txt.end
const txt.ending.crew.x = 48    ; 127 pixels wide
txt.ending.crew:    ; "the Harvond survey."
    bytes ch.t, ch.h, ch.e, ch.space, ch.H, ch.a, ch.r, ch.v, ch.o, ch.n
    bytes ch.d, ch.space, ch.s, ch.u, ch.r, ch.v, ch.e, ch.y, ch.dot, txt.end
const txt.final.line1.x = 37    ; 149 pixels wide
txt.final.line1:    ; "Twice through the core."
    bytes ch.T, ch.w, ch.i, ch.c, ch.e, ch.space, ch.t, ch.h, ch.r, ch.o
    bytes ch.u, ch.g, ch.h, ch.space, ch.t, ch.h, ch.e, ch.space, ch.c, ch.o
    bytes ch.r, ch.e, ch.dot, txt.end
const txt.final.line2.x = 23    ; 177 pixels wide
txt.final.line2:    ; "The planet is ours to remake"
    bytes ch.T, ch.h, ch.e, ch.space, ch.p, ch.l, ch.a, ch.n, ch.e, ch.t
    bytes ch.space, ch.i, ch.s, ch.space, ch.o, ch.u, ch.r, ch.s, ch.space, ch.t
    bytes ch.o, ch.space, ch.r, ch.e, ch.m, ch.a, ch.k, ch.e, txt.end
const txt.final.line3.x = 49    ; 125 pixels wide
txt.final.line3:    ; "with our own hands."
    bytes ch.w, ch.i, ch.t, ch.h, ch.space, ch.o, ch.u, ch.r, ch.space, ch.o
    bytes ch.w, ch.n, ch.space, ch.h, ch.a, ch.n, ch.d, ch.s, ch.dot, txt.end

# Stage titles in the large font, by layout; KanjiPrint2 picks one through the intro's work words.
const intro.number.x = 59   ; "STAGE N": seven glyphs
const intro.name.x = 22     ; twelve glyphs; shorter names lead with gaps
intro.numbers:
    address intro.number.0
    address intro.number.1
    address intro.number.2
    address intro.number.3
    address intro.number.4
    address intro.number.5
    address intro.number.6
    address intro.number.7
intro.names:
    address intro.name.0
    address intro.name.1
    address intro.name.2
    address intro.name.3
    address intro.name.4
    address intro.name.5
    address intro.name.6
    address intro.name.7
intro.number.0:    ; "STAGE 1"
    word big.S, big.T, big.A, big.G, big.E, big.gap, big.1, big.end
intro.number.1:    ; "STAGE 2"
    word big.S, big.T, big.A, big.G, big.E, big.gap, big.2, big.end
intro.number.2:    ; "STAGE 3"
    word big.S, big.T, big.A, big.G, big.E, big.gap, big.3, big.end
intro.number.3:    ; "STAGE 4"
    word big.S, big.T, big.A, big.G, big.E, big.gap, big.4, big.end
intro.number.4:    ; "STAGE 5"
    word big.S, big.T, big.A, big.G, big.E, big.gap, big.5, big.end
intro.number.5:    ; "STAGE 6"
    word big.S, big.T, big.A, big.G, big.E, big.gap, big.6, big.end
intro.number.6:    ; "STAGE 7"
    word big.S, big.T, big.A, big.G, big.E, big.gap, big.7, big.end
intro.number.7:    ; "STAGE 8"
    word big.S, big.T, big.A, big.G, big.E, big.gap, big.8, big.end
intro.name.0:    ; "REEF ISLANDS"
    word big.R, big.E, big.E, big.F, big.gap, big.I, big.S, big.L, big.A, big.N
    word big.D, big.S, big.end
intro.name.1:    ; "MIRROR DUNES"
    word big.M, big.I, big.R, big.R, big.O, big.R, big.gap, big.D, big.U, big.N
    word big.E, big.S, big.end
intro.name.2:    ; "RIVER CANYON"
    word big.R, big.I, big.V, big.E, big.R, big.gap, big.C, big.A, big.N, big.Y
    word big.O, big.N, big.end
intro.name.3:    ; "THE TERRACES"
    word big.T, big.H, big.E, big.gap, big.T, big.E, big.R, big.R, big.A, big.C
    word big.E, big.S, big.end
intro.name.4:    ; "FOUNDRY CITY"
    word big.F, big.O, big.U, big.N, big.D, big.R, big.Y, big.gap, big.C, big.I
    word big.T, big.Y, big.end
intro.name.5:    ; "STORM CLOUDS"
    word big.S, big.T, big.O, big.R, big.M, big.gap, big.C, big.L, big.O, big.U
    word big.D, big.S, big.end
intro.name.6:    ; "CALDERA"
    word big.gap, big.gap, big.C, big.A, big.L, big.D, big.E, big.R, big.A, big.end
intro.name.7:    ; "CORE SHAFT"
    word big.gap, big.C, big.O, big.R, big.E, big.gap, big.S, big.H, big.A, big.F
    word big.T, big.end
