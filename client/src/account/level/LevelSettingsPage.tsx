// The mechanic's level page of the settings area.
import type { MoneyPageProps } from '../money/moneyPageProps';
import { LevelAndRating } from './LevelAndRating';
import './levels.css';

export default function LevelSettingsPage({ api }: MoneyPageProps) {
  return <LevelAndRating api={api} />;
}
