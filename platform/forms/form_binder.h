// Builds a form's components from its parsed description: creates each by
// class name, places it in its parent, sets its properties, binds its events
// to the form's published handlers and stores it in the published member of
// its name. Anything unknown is an Exception naming the line and the word.
#pragma once

#include "platform/forms/form_description.h"
#include "platform/forms/published.h"

class TForm;

namespace pixblock {

void BindForm(TForm& form, const ObjectEntry& root, const FormClass& formClass, BindContext& context);

}  // namespace pixblock
