// What a person may do: the role the desk user can give them, or why it cannot be changed.
import { actionControl } from '../../ui/actionControl';
import { Field } from '../../ui/Field';
import type { PersonProfile } from '../../core/api/records/deskPeople';

export interface PersonAccessProps {
  person: PersonProfile;
  role: string;
  busy: boolean;
  onRole: (role: string) => void;
  onSave: () => void;
}

export function PersonAccess({ person, role, busy, onRole, onSave }: PersonAccessProps) {
  const { canChange, why, choices } = person.access;
  if (!canChange && !why) return null;
  return (
    <section>
      <h3 className="desk-panel-head">Access</h3>
      {why && <p className="meta">{why}</p>}
      {canChange && (
        <div className="desk-search">
          <Field label="What they can do" className="grow">
            <select value={role} onChange={(e) => onRole(e.target.value)}>
              {choices.map((choice) => (
                <option key={choice.role} value={choice.role}>
                  {choice.label}
                </option>
              ))}
            </select>
          </Field>
          <button type="button" disabled={role === person.role} {...actionControl(busy)} onClick={onSave}>
            Save
          </button>
        </div>
      )}
      <p className="meta">
        Operator: posts jobs. Dispatch: works the desk. Developer: system status only, no people or money.
        Owner: everything, including the business numbers and this switch.
      </p>
    </section>
  );
}
