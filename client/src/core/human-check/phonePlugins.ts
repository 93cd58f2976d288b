// The phone runtime's attestation plugins, as the human check calls them. All values are text.

export interface AppAttestPlugin {
  isSupported(): Promise<{ supported: boolean }>;
  generateKey(): Promise<{ keyId: string }>;
  attestKey(options: { keyId: string; clientDataHash: string }): Promise<{ attestation: string }>;
  generateAssertion(options: { keyId: string; clientDataHash: string }): Promise<{ assertion: string }>;
}

export interface PlayIntegrityPlugin {
  token(options: { cloudProjectNumber: string; requestHash: string }): Promise<{ token: string }>;
}
