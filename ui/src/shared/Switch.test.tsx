import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import Switch from './Switch';

afterEach(cleanup);

describe('Switch', () => {
  it.each([
    [false, true],
    [true, false],
  ])('when checked is %s a click asks for %s', (checked, expected) => {
    const onChange = vi.fn();
    render(<Switch checked={checked} onChange={onChange} label="Mode sûr" />);
    const button = screen.getByRole('switch', { name: 'Mode sûr' });
    expect(button.getAttribute('aria-checked')).toBe(String(checked));
    expect(button.classList.contains('switch-on')).toBe(checked);
    fireEvent.click(button);
    expect(onChange).toHaveBeenCalledExactlyOnceWith(expected);
  });
});
