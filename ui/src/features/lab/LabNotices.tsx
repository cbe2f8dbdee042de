import { CircleCheck } from 'lucide-react';
import { createPortal } from 'react-dom';

// The action being applied and the last result.
export default function LabNotices({ runningAction, message }: { runningAction: string; message: string }) {
  return (
    <>
      {/* Drawn on the body: the page's entrance animation would otherwise
          pin these fixed panels to the page instead of the window. */}
      {createPortal(
        <>
          {runningAction !== '' && (
            <div className="lab-running" role="status">
              <span className="lab-spinner" aria-hidden="true" />
              <span>
                Application : <strong>{runningAction}</strong>
              </span>
            </div>
          )}
          {message !== '' && (
            <div className="lab-toast" role="status">
              <CircleCheck size={17} />
              <span>{message}</span>
            </div>
          )}
        </>,
        document.body,
      )}
    </>
  );
}
