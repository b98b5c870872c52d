/* Veltrim PKI Toolkit: every public function. */
#ifndef VRPKI_VRPKI_H
#define VRPKI_VRPKI_H

/* The core API: each step on a context that the caller owns. */
#include <vrpki/certificate.h>
#include <vrpki/cmp.h>
#include <vrpki/context.h>
#include <vrpki/crypto.h>
#include <vrpki/identity.h>
#include <vrpki/keys.h>
#include <vrpki/pkcs12.h>
#include <vrpki/pkcs7.h>
#include <vrpki/selectors.h>
#include <vrpki/util.h>
#include <vrpki/validation.h>

/* The convenience API: each task in one call. */
#include <vrpki/convenience/certificate.h>
#include <vrpki/convenience/cmp.h>
#include <vrpki/convenience/common.h>
#include <vrpki/convenience/crypto.h>
#include <vrpki/convenience/keys.h>
#include <vrpki/convenience/pkcs12.h>
#include <vrpki/convenience/pkcs7.h>
#include <vrpki/convenience/text.h>
#include <vrpki/convenience/user.h>
#include <vrpki/convenience/util.h>

#endif
