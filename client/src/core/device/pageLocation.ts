// Navigation of the page itself, which hands app addresses (tel:, maps:, geo: …) to the system.
// One small object so that tests can watch it.
export const pageLocation = {
  assign(url: string): void {
    window.location.href = url;
  },
};
