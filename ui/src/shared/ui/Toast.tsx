// The shell's one short message, at the bottom right of the window, gone by
// itself after a few seconds or when a newer one takes its place.

import { CircleAlert, CircleCheck } from 'lucide-react';
import { useEffect } from 'react';
import { createPortal } from 'react-dom';
import { useShell } from '../shellState';
import './toast.css';

export const toastShownMs = 4200;

export default function Toast() {
  const { state, update } = useShell();
  const { toast } = state;
  useEffect(() => {
    if (!toast) return undefined;
    const timer = setTimeout(() => update((current) => (current.toast === toast ? { toast: null } : {})), toastShownMs);
    return () => clearTimeout(timer);
  }, [toast, update]);
  if (!toast) return null;
  const Icon = toast.tone === 'error' ? CircleAlert : CircleCheck;
  // Drawn on the body: the page's entrance animation would otherwise pin a
  // fixed panel to the page instead of the window.
  return createPortal(
    <div className={`shell-toast shell-toast-${toast.tone}`} role={toast.tone === 'error' ? 'alert' : 'status'}>
      <Icon size={17} aria-hidden="true" />
      <span className="shell-toast-text">{toast.text}</span>
      {toast.detail && <span className="shell-toast-detail">{toast.detail}</span>}
    </div>,
    document.body,
  );
}
