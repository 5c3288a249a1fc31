#pragma once

// Hands the heap's free pages back to the system. The C library serves
// pictures of a few megabytes from the heap and keeps their pages when they
// are freed (about 8 MB after a background picture is decoded, scaled and
// drawn); call it after such work, not on every tick.
void GiveFreedMemoryBack();
