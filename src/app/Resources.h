// Identifiers of the resources in tivolen.rc.
#pragma once

#define IDI_PROGRAM 1
