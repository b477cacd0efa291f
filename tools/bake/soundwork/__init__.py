"""Turns the text sources in content/sound into Ogg files; docs/sound.md describes their language."""
