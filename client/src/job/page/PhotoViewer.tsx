// A full-window view of a job's photos, one at a time, stepping around the ones that can be shown.
// Each photo is named by its place among those and its caption (or who added it), and a step to
// another photo is told politely.
import { useState, type KeyboardEvent, type MouseEvent } from 'react';
import { Dialog } from '../../ui/Dialog';
import { formatDateTime } from '../../ui/format/time';
import { jobRoleWord } from './jobText';
import type { JobPhoto } from '../../core/api/records/job';

export interface PhotoViewerProps {
  photos: readonly JobPhoto[];
  /** The index in `photos` of the photo to show. */
  index: number;
  onIndex: (index: number) => void;
  onClose: () => void;
}

/** A photo's name: its place among the photos that can be shown, then its caption or who added it. */
export function photoName(photo: JobPhoto, position: number, count: number): string {
  const place = `Photo ${position} of ${count}`;
  return photo.caption ? `${place}: ${photo.caption}` : `${place}, added by ${photo.uploadedByName}`;
}

/** The photos that can be shown (those with a picture), each with its index in the list. */
export const viewablePhotos = (photos: readonly JobPhoto[]) =>
  photos.map((photo, i) => ({ photo, i })).filter(({ photo }) => photo.url);

export function PhotoViewer({ photos, index, onIndex, onClose }: PhotoViewerProps) {
  const viewable = viewablePhotos(photos);
  const [stepped, setStepped] = useState('');
  const at = Math.max(
    0,
    viewable.findIndex(({ i }) => i === index),
  );
  const current = viewable[at];
  const count = viewable.length;

  const step = (by: number) => {
    if (count < 2) return;
    const next = (at + by + count) % count;
    setStepped(photoName(viewable[next].photo, next + 1, count));
    onIndex(viewable[next].i);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'ArrowRight') step(1);
    else if (event.key === 'ArrowLeft') step(-1);
    else return;
    event.preventDefault();
  };

  if (!current) return null;
  const { photo } = current;
  const name = photoName(photo, at + 1, count);
  const closeOutside = (event: MouseEvent) => {
    if (event.target === event.currentTarget) onClose();
  };
  return (
    <Dialog kind="full" className="photo-viewer" label={name} onClose={onClose} onKeyDown={onKeyDown}>
      <div className="photo-viewer-bar">
        <span>
          {count >= 2 ? `${at + 1} of ${count} · ` : ''}
          {jobRoleWord(photo.uploadedByRole)} · {formatDateTime(photo.at)}
        </span>
        <button type="button" className="secondary" onClick={onClose}>
          Close
        </button>
      </div>
      <div className="photo-viewer-stage" onClick={closeOutside}>
        <img src={photo.url ?? undefined} alt={name} />
      </div>
      {photo.caption && <p className="photo-viewer-caption">{photo.caption}</p>}
      <p className="visually-hidden" aria-live="polite">
        {stepped}
      </p>
      {count >= 2 && (
        <div className="photo-viewer-nav" onClick={closeOutside}>
          <button type="button" className="secondary" aria-label="Previous photo" onClick={() => step(-1)}>
            ← Previous
          </button>
          <button type="button" className="secondary" aria-label="Next photo" onClick={() => step(1)}>
            Next →
          </button>
        </div>
      )}
    </Dialog>
  );
}
