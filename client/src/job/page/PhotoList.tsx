// A job's photos as a list, however many: only those on screen and a margin are drawn
// (`useWindowedGrid`); each item says its place in the whole list, and a photo that can be shown
// is named by its place among those.
import { memo, useMemo, useRef } from 'react';
import type { JobPhoto } from '../../core/api/records/job';
import { formatDateTime } from '../../ui/format/time';
import { useWindowedGrid } from '../../ui/useWindowedGrid';
import { jobRoleWord } from './jobText';
import { photoName, viewablePhotos } from './PhotoViewer';

interface PhotoItemProps {
  photo: JobPhoto;
  index: number;
  /** The photo's name, or null when it has no picture to show. */
  name: string | null;
  onView: (index: number) => void;
  /** The list's length: each item says its place in the whole list, drawn or not. */
  size: number;
  /** The grid row the photo starts, whose height it gives: only the first photo of each row has one. */
  gridRow?: number;
  measure?: (element: HTMLLIElement | null) => void;
}

/** One photo of the list; a poll that left it as it was draws it not again. */
const PhotoItem = memo(function PhotoItem(props: PhotoItemProps) {
  const { photo, index, name, onView, size, gridRow, measure } = props;
  return (
    <li ref={measure} data-index={gridRow} aria-posinset={index + 1} aria-setsize={size}>
      {photo.url && name !== null ? (
        <button type="button" className="photo" onClick={() => onView(index)}>
          <img src={photo.url} loading="lazy" alt={name} />
        </button>
      ) : (
        <span className="photo-missing">Photo unavailable</span>
      )}
      <span className="meta">
        {jobRoleWord(photo.uploadedByRole)} · {formatDateTime(photo.at)}
        {photo.caption ? ` · ${photo.caption}` : ''}
      </span>
    </li>
  );
});

/** A photo's height before it is measured: a picture and its line. */
const PHOTO_HEIGHT_GUESS = 240;

interface PhotoListProps {
  photos: readonly JobPhoto[];
  onView: (index: number) => void;
}

/** The photos, each opening the viewer at its index. */
export function PhotoList({ photos, onView }: PhotoListProps) {
  const list = useRef<HTMLUListElement>(null);
  const grid = useWindowedGrid(list, photos.length, PHOTO_HEIGHT_GUESS);
  const places = useMemo(() => {
    const viewable = viewablePhotos(photos);
    const byIndex = new Map(viewable.map(({ i }, place) => [i, place + 1]));
    return { byIndex, count: viewable.length };
  }, [photos]);
  return (
    <ul ref={list} className="photos" style={grid.style}>
      {grid.items.map(({ index, gridRow, measure }) => {
        const photo = photos[index]!;
        const place = places.byIndex.get(index);
        return (
          <PhotoItem
            key={photo.id}
            photo={photo}
            index={index}
            name={place === undefined ? null : photoName(photo, place, places.count)}
            onView={onView}
            size={photos.length}
            gridRow={gridRow}
            measure={measure}
          />
        );
      })}
    </ul>
  );
}
