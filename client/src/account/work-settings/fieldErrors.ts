// Whether a refused form's field messages hold any.
export const hasErrors = (errors: Partial<Record<string, string>>): boolean => Object.keys(errors).length > 0;
