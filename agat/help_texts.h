#pragma once

// What `agat --help` and `agat SUBCOMMAND --help` print, lines ended by "\n".
extern const char* const AGAT_HELP;
extern const char* const LS_HELP;
extern const char* const CAT_HELP;
extern const char* const GET_HELP;
extern const char* const PUT_HELP;
extern const char* const NEW_HELP;
extern const char* const CHECK_HELP;
extern const char* const REPAIR_HELP;
extern const char* const RM_HELP;
extern const char* const CP_HELP;
extern const char* const MV_HELP;
extern const char* const LOCK_HELP;
extern const char* const UNLOCK_HELP;
