#pragma once

#include <QString>

// Who is signed in. SignedIn is false until a sign-in succeeds, and false
// again whenever a sign-in dialog is created or the update utility takes over.
struct SignInState
{
    bool SignedIn = false;
    QString SignedInUser;
    QString SignedInLevel;

    static SignInState& current();
};
