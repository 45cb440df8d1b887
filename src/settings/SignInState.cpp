/*
 * Hands out one process-wide sign-in state, created on first use.
 */
#include "SignInState.h"

SignInState& SignInState::current()
{
    static SignInState state;
    return state;
}
