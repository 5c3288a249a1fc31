/*
 * Test entry point for the rundown UI tests, defined by the HORAVOX_GUI_TEST_MAIN macro.
 */
#include "gui_test_main.h"

HORAVOX_GUI_TEST_MAIN()
