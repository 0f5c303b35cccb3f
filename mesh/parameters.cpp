/*
 * Storage for the tuning parameters; constant initialisers set them before any constructor runs.
 */
#include "parameters.h"

double g_stiffness = 0.001;
double g_depthStiffness = 1.0;
double g_cellSize = 50.0;
double g_hueSpan = 512.0;
double g_rollStep = 0.01;
