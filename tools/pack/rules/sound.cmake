# The rules of the music and effects.
