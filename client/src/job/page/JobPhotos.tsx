// A job's photos: the list, the viewer, and the two ways to add one (any photo, or the mechanic's
// arrival photo).
import { actionControl } from '../../ui/actionControl';
import { useEffect, useRef, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { ErrorLine } from '../../ui/ErrorLine';
import { useAction } from '../../ui/useAction';
import { useLoad } from '../../ui/useLoad';
import { PHOTO_TYPES } from './jobText';
import { PhotoList } from './PhotoList';
import { PhotoViewer } from './PhotoViewer';
import type { JobPhoto } from '../../core/api/records/job';
import { shownPhotoAddress } from '../../core/api/photoAddress';

export const ARRIVAL_CAPTION = 'At the aircraft';

export interface JobPhotosProps {
  api: ApiClient;
  jobId: string;
  canAdd: boolean;
  hint: string;
  /** Offer the arrival photo (the mechanic at work on the job). */
  askArrival?: boolean;
  /** Changes with each poll of the job; the list is read again with it. */
  polled?: unknown;
}

/** Read out once an upload has gone through and the list shows the photo. */
export const PHOTO_ADDED_TEXT = 'Photo added.';

const UPLOAD_WORDS = {
  offline: 'The upload did not finish. Check your signal and try again.',
  fallback: 'The upload did not finish. Try again.',
};

interface PhotoPickerProps {
  label: string;
  /** The hidden file input's name for assistive technology. */
  inputLabel: string;
  className: string;
  uploading: boolean;
  /** Opens the camera that faces away from the user where the device has one. */
  camera?: boolean;
  onPick: (file: File) => Promise<void>;
}

/** A button that opens the device's file or camera picker, and hands on the photo chosen. */
function PhotoPicker({ label, inputLabel, className, uploading, camera = false, onPick }: PhotoPickerProps) {
  const input = useRef<HTMLInputElement>(null);
  async function picked() {
    const file = input.current?.files?.[0];
    if (!file) return;
    await onPick(file);
    // Emptied so that the same file can be chosen again.
    if (input.current) input.current.value = '';
  }
  return (
    <>
      <button
        type="button"
        className={className}
        {...actionControl(uploading, uploading)}
        onClick={() => input.current?.click()}
      >
        {uploading ? 'Uploading…' : label}
      </button>
      <input
        ref={input}
        type="file"
        hidden
        accept={PHOTO_TYPES}
        capture={camera ? 'environment' : undefined}
        aria-label={inputLabel}
        onChange={() => void picked()}
      />
    </>
  );
}

/** Each answer's photos as shown, made once: an answer read again unchanged is the same list. */
const shownLists = new WeakMap<object, JobPhoto[]>();

function shownPhotos(photos: readonly JobPhoto[] | null): JobPhoto[] {
  if (!Array.isArray(photos)) return [];
  let shown = shownLists.get(photos);
  if (!shown) {
    shown = photos.map((p) => ({ ...p, url: shownPhotoAddress(p.url) }));
    shownLists.set(photos, shown);
  }
  return shown;
}

export function JobPhotos({ api, jobId, canAdd, hint, askArrival = false, polled }: JobPhotosProps) {
  // What the other side adds shows while the page is open: the list is read again with each poll
  // of the job; an answer that brings nothing new changes nothing.
  const list = useLoad(async (): Promise<JobPhoto[]> => shownPhotos(await api.photos(jobId)), [api, jobId], {
    steady: true,
  });
  const { reload } = list;
  const lastPoll = useRef(polled);
  useEffect(() => {
    if (lastPoll.current === polled) return;
    lastPoll.current = polled;
    void reload();
  }, [polled, reload]);
  const uploads = useAction(UPLOAD_WORDS);
  const { busy: uploading, error } = uploads;
  const [viewing, setViewing] = useState<number | null>(null);

  async function upload(file: File, caption: string | null) {
    await uploads.run(
      async () => {
        await api.addPhoto(jobId, file, caption);
        await list.reload();
      },
      { onSuccess: () => PHOTO_ADDED_TEXT },
    );
  }

  // A failed read shows its line in the list's place.
  const photos = list.status === 'loaded' ? list.data : [];
  if (!canAdd && list.status === 'loaded' && photos.length === 0) return null;
  const showArrival =
    askArrival && canAdd && list.status === 'loaded' && !photos.some((p) => p.caption === ARRIVAL_CAPTION);

  return (
    <section className="panel photos-panel" aria-labelledby="photos-title">
      <h2 id="photos-title" className="eyebrow">
        Photos
      </h2>
      <p className="meta">{hint}</p>
      {showArrival && (
        <div className="arrival-photo">
          <p>
            <strong>Show the operator you&apos;re there.</strong> Take one photo of the aircraft; they see it
            straight away.
          </p>
          <PhotoPicker
            label="Take the arrival photo"
            inputLabel="Arrival photo"
            className="primary"
            uploading={uploading}
            camera
            onPick={(file) => upload(file, ARRIVAL_CAPTION)}
          />
        </div>
      )}
      {list.status === 'loading' && <p className="meta">Loading…</p>}
      <ErrorLine text={list.status === 'failed' ? 'Photos could not be loaded.' : null} />
      {list.status === 'loaded' && photos.length === 0 && <p className="meta">No photos yet.</p>}
      {photos.length > 0 && <PhotoList photos={photos} onView={setViewing} />}
      {canAdd && (
        <PhotoPicker
          label="Add a photo"
          inputLabel="Photo to add"
          className="secondary"
          uploading={uploading}
          onPick={(file) => upload(file, null)}
        />
      )}
      <ErrorLine text={error} />
      <p className="visually-hidden" role="status">
        {uploads.done}
      </p>
      {viewing !== null && (
        <PhotoViewer photos={photos} index={viewing} onIndex={setViewing} onClose={() => setViewing(null)} />
      )}
    </section>
  );
}
