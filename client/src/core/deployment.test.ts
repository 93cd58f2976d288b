import { describe, expect, it } from 'vitest';
import { API_BASE_URL, APP_VERSION } from './deployment';

describe('deployment constants', () => {
  it('carries the one program version and the loopback service in tests', () => {
    expect(APP_VERSION).toBe('0.3.8');
    expect(API_BASE_URL).toBe('http://127.0.0.1:47801/api/v1');
  });
});
