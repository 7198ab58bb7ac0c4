#pragma once
// Build settings: addresses and identifiers that differ per store or release.
#ifndef GOSTOP_STORE_URL
#define GOSTOP_STORE_URL "market://details?id=com.kelvra.kelvraGo"
#endif
