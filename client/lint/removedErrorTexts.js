// Screens run their calls to the service through useAction (src/ui/useAction.ts), which keeps the
// busy state and the failure line; the error texts it replaced stay gone.
import { syntaxRule } from './syntaxRule.js';

const REMOVED_ERROR_TEXTS = [
  'jobErrorText',
  'settingsErrorText',
  'formErrorText',
  'termsFailureText',
  'deskActionError',
  'spendErrorText',
  'setupErrorText',
  'uploadErrorText',
  'sendErrorText',
  'apiMessageOr',
  'fieldErrorsOf',
];

export default syntaxRule(
  'None of the error texts that errorText and fieldErrors replaced.',
  `Identifier[name=/^(${REMOVED_ERROR_TEXTS.join('|')})$/]`,
  "A failed call's line is errorText(error, words) and a refusal's field messages fieldErrors(error) (src/core/api/apiError.ts).",
);
