# Values that a deployment chooses at build time. They reach the code through settings.h.
set(VRPKI_BUILTIN_IV "7395184620739518" CACHE STRING
    "The 16 digits that serve as IV where none is given; peers and stored ciphertexts rely on it")
set(VRPKI_CMP_MAC_SALT "veltrimcmp" CACHE STRING
    "The salt, 10 lower-case letters, of the password-based MAC on CMP requests; the CA knows it")
set(VRPKI_CMP_IDENTITY_NUMBER "0000000000000" CACHE STRING
    "The identity number, 13 digits, that CMP requests carry in their encrypted VID")
set(VRPKI_DEFAULT_BASE_DIR "C:/Program Files/NPKI" CACHE STRING
    "Where the convenience API looks for configuration files unless it is told otherwise")

string(LENGTH "${VRPKI_BUILTIN_IV}" iv_length)
if(NOT iv_length EQUAL 16 OR NOT VRPKI_BUILTIN_IV MATCHES "^[0-9]+$")
    message(FATAL_ERROR "VRPKI_BUILTIN_IV must be 16 digits")
endif()

string(LENGTH "${VRPKI_CMP_MAC_SALT}" salt_length)
if(NOT salt_length EQUAL 10 OR NOT VRPKI_CMP_MAC_SALT MATCHES "^[a-z]+$")
    message(FATAL_ERROR "VRPKI_CMP_MAC_SALT must be 10 lower-case letters")
endif()

string(LENGTH "${VRPKI_CMP_IDENTITY_NUMBER}" identity_length)
if(NOT identity_length EQUAL 13 OR NOT VRPKI_CMP_IDENTITY_NUMBER MATCHES "^[0-9]+$")
    message(FATAL_ERROR "VRPKI_CMP_IDENTITY_NUMBER must be 13 digits")
endif()

configure_file(cmake/settings.h.in generated/settings.h)
